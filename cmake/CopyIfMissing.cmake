# Copies each file of SOURCE into DEST unless DEST already has it: a build
# never overwrites the user's data.
file(GLOB files ${SOURCE}/*)
foreach(file IN LISTS files)
  get_filename_component(name ${file} NAME)
  if(NOT EXISTS ${DEST}/${name})
    file(COPY ${file} DESTINATION ${DEST})
  endif()
endforeach()
