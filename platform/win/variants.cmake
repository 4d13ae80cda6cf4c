# The platform layer, Tresk and their tests build twice: as they ship, and a
# second time with AddressSanitizer and UBSan (targets suffixed _asan), so
# that the test run checks the memory handling of both.

include(CheckCXXSourceCompiles)

set(CMAKE_REQUIRED_FLAGS "-fsanitize=address,undefined")
set(CMAKE_REQUIRED_LINK_OPTIONS "-fsanitize=address,undefined")
check_cxx_source_compiles("int main() { return 0; }" PLATFORM_HAVE_ASAN)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)

set(PLATFORM_VARIANTS "")
list(APPEND PLATFORM_VARIANTS "plain")
if(PLATFORM_HAVE_ASAN AND NOT QUENNET_SANITIZE)
  list(APPEND PLATFORM_VARIANTS "asan")
elseif(NOT QUENNET_SANITIZE)
  # Say so once: without the sanitised variants the test run is weaker.
  get_property(warned GLOBAL PROPERTY PLATFORM_ASAN_WARNED)
  if(NOT warned)
    message(WARNING "The compiler cannot build with AddressSanitizer: the platform layer and Tresk are tested without it")
    set_property(GLOBAL PROPERTY PLATFORM_ASAN_WARNED ON)
  endif()
endif()

# platform_variant_suffix(<variant> <out>): "" or "_asan".
function(platform_variant_suffix variant out)
  if(variant STREQUAL "plain")
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} "_${variant}" PARENT_SCOPE)
  endif()
endfunction()

# platform_variant_flags(<target> <variant>): the variant's compile and link flags.
function(platform_variant_flags target variant)
  if(variant STREQUAL "asan")
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()
