# The table maintenance tool: pack and reindex of the etch table with its
# four index files, with the progress windows and without.
if(TARGET qtools)
  add_executable(tools_bench
    ${CMAKE_CURRENT_LIST_DIR}/tools_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rdd_bench_data.cpp
    ${CMAKE_CURRENT_LIST_DIR}/program_bench_main.cpp)
  quennet_link_program(tools_bench)
  target_link_libraries(tools_bench PRIVATE benchmark::benchmark)
  set_target_properties(tools_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
