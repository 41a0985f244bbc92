# Searching the index with 100,000 indexed pages: documents and the incoming list.
add_executable(kvz_dizin_arama_bench ${CMAKE_CURRENT_LIST_DIR}/arama_bench.cpp)
target_link_libraries(kvz_dizin_arama_bench PRIVATE kvz_archive kvz_session)
