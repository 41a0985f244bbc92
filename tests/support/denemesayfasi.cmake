# Scanned pages of official letters made on the spot, for the page reader's tests and its
# benchmark (which is built without the tests).
include_guard(GLOBAL)
add_library(kvz_denemesayfasi STATIC
  ${CMAKE_CURRENT_LIST_DIR}/denemesayfasi.cpp ${CMAKE_CURRENT_LIST_DIR}/denemesayfasi.h)
target_include_directories(kvz_denemesayfasi PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(kvz_denemesayfasi PUBLIC kvz_archive Qt6::Gui)
