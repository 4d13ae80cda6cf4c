# Index engine: seeks on and rebuilds of a 100,000-key index file.
add_executable(ntx_bench ${CMAKE_CURRENT_LIST_DIR}/ntx_bench.cpp)
target_link_libraries(ntx_bench PRIVATE qntx benchmark::benchmark benchmark::benchmark_main)
set_target_properties(ntx_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
