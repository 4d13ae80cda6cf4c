# Table server: the add window's save, scans, seeks, reindex, delimited
# import and plain appends, with shapelib doing the same append and scan.
find_library(SHAPELIB shp)
add_executable(rdd_bench
  ${CMAKE_CURRENT_LIST_DIR}/rdd_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rdd_bench_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rdd_shapelib_bench.cpp)
target_link_libraries(rdd_bench PRIVATE qrdd ${SHAPELIB} benchmark::benchmark benchmark::benchmark_main)
set_target_properties(rdd_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
