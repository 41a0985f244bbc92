# Searching the index with 100,000 indexed pages: documents and the incoming list.
add_executable(kvz_dizin_arama_bench ${CMAKE_CURRENT_LIST_DIR}/arama_bench.cpp)
target_link_libraries(kvz_dizin_arama_bench PRIVATE kvz_archive kvz_session)

# The same searches as "Arşiv Metni" of the main window's incoming panel, to the list shown.
add_executable(kvz_dizin_panel_bench ${CMAKE_CURRENT_LIST_DIR}/panel_bench.cpp)
target_link_libraries(kvz_dizin_panel_bench PRIVATE ${KVZ_KUTUPHANELER} kvz_benchdestek)
