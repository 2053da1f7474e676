# Runs the layer checker on the fixture tree, which breaks each rule once beside includes that are
# allowed, and expects it to fail with exactly these findings.
execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${SRC} -DALLOWED=OFF -P ${CHECKER}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(APPEND out "${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "the checker passed a tree with forbidden includes:\n${out}")
endif()
set(expected
  "src/extra/: a folder no layer names"
  "src/records/Record.h:4: records includes display, a layer above it"
  "src/storage/Store.cpp:3: storage includes service, a layer above it"
  "src/service/Api.h:4: service includes shell, a layer above it"
  "src/shell/Shell.cpp:3: shell includes screens, a layer above it: #include \"JobsForm.h\""
  "src/screens/sites/SitesForm.cpp:2: screens/sites includes another area's screen (screens/jobs)"
  "layers: 6 problem(s)")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing from the checker's findings: ${line}\n--- it said:\n${out}")
  endif()
endforeach()
message("the checker names each forbidden include of the fixture, and nothing else")
