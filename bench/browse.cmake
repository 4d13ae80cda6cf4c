# The program's windows over tables of small and large sizes: Edit > Dealer
# opened and drawn, Ctrl+End in it, the dealer search list, and a contract
# saved through the etch add window.
if(TARGET qframe)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(browse_bench
    ${CMAKE_CURRENT_LIST_DIR}/browse_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/addetch_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/program_bench_main.cpp)
  quennet_link_program(browse_bench)
  target_link_libraries(browse_bench PRIVATE benchmark::benchmark Qt6::Test)
  set_target_properties(browse_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endif()
