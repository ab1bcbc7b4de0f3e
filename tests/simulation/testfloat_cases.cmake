# Writes one function's TestFloat cases to a file: cmake -DGENERATOR=... [-DEMULATOR=...]
# -DROUNDING=near_even -DFUNCTION=extF80_add -DOUTPUT=... -P testfloat_cases.cmake
execute_process(
  COMMAND ${EMULATOR} ${GENERATOR} -r${ROUNDING} -precision80 -level 1 -seed 1 ${FUNCTION}
  OUTPUT_FILE ${OUTPUT}.part
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "testfloat_gen ${FUNCTION}: ${result}")
endif()
file(RENAME ${OUTPUT}.part ${OUTPUT})
