# Runs pellora-bench (BENCH) with ARGS and checks that it exits 0 and prints one line for each
# of STAGES, "<stage> seconds=...". Durations are not judged.
execute_process(COMMAND ${BENCH} ${ARGS} RESULT_VARIABLE result OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
message("${out}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "pellora-bench ${ARGS} exited with ${result}\n${err}")
endif()
foreach(stage ${STAGES})
    if(NOT out MATCHES "(^|\n)${stage} seconds=[0-9.]+ ")
        message(FATAL_ERROR "no line for stage ${stage}\n${err}")
    endif()
endforeach()
