# Copies a generated folder from another build of this tree when the file that marks it
# made there is newer than everything it is made from; otherwise runs the command that
# makes it here.
# cmake -DFROM=<folder> -DOUT=<folder> -DMARK=<file name> -DINPUTS=<a;b> -DRUN=<program;args>
#   -P copy-or-run.cmake
set(fresh FALSE)
if(FROM AND EXISTS "${FROM}/${MARK}")
  set(fresh TRUE)
  foreach(input IN LISTS INPUTS)
    if(NOT "${FROM}/${MARK}" IS_NEWER_THAN "${input}")
      set(fresh FALSE)
    endif()
  endforeach()
endif()
if(fresh)
  file(REMOVE_RECURSE "${OUT}")
  file(COPY "${FROM}/" DESTINATION "${OUT}")
else()
  execute_process(COMMAND ${RUN} COMMAND_ERROR_IS_FATAL ANY)
endif()
