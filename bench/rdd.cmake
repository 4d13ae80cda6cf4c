# Table server: the add window's save, scans, seeks, reindex, delimited
# import and plain appends, with shapelib doing the same append and scan;
# the dealer table's appends, index builds, seeks, ordered scans and save;
# the etch table's open with four index files at 1,000 and 1,000,000 rows;
# the next attach after a rebuild list of a megabyte of junk.
add_executable(rdd_bench
  ${CMAKE_CURRENT_LIST_DIR}/rdd_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rdd_bench_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rdd_open_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rdd_name_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rdd_rebuild_list_bench.cpp)
target_link_libraries(rdd_bench PRIVATE qrdd benchmark::benchmark benchmark::benchmark_main)
find_library(SHAPELIB shp)
if(SHAPELIB)
  target_sources(rdd_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/rdd_shapelib_bench.cpp)
  target_link_libraries(rdd_bench PRIVATE ${SHAPELIB})
else()
  message(WARNING "shapelib (libshp-dev) not found: rdd_bench runs without its comparisons")
endif()
set_target_properties(rdd_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
