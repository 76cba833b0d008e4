# Compiler flags shared by every target of the project.
#
# -ffp-contract=off: the processor's multiply-then-add must stay two roundings
# wherever the code asks for it; contraction into a fused multiply-add would
# change results silently. Never add -ffast-math or -Ofast.

add_library(vestrel_flags INTERFACE)
target_compile_options(vestrel_flags INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion
  -Werror=float-conversion
  -ffp-contract=off)
if(VESTREL_WERROR)
  target_compile_options(vestrel_flags INTERFACE -Werror)
endif()
if(VESTREL_SANITIZE)
  target_compile_options(vestrel_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(vestrel_flags INTERFACE -fsanitize=address,undefined)
endif()
