# Browse windows over the dealer table: Edit > Dealer opened and drawn,
# Ctrl+End in it, and the dealer search list, at small and large tables.
if(TARGET qframe)
  add_executable(browse_bench ${CMAKE_CURRENT_LIST_DIR}/browse_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/program_bench_main.cpp)
  quennet_link_program(browse_bench)
  target_link_libraries(browse_bench PRIVATE benchmark::benchmark)
  set_target_properties(browse_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
