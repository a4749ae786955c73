# Copies the shipped map files (if any) into the runnable layout.
file(GLOB mapas "${ORIGEM}/*.json")
foreach(m ${mapas})
  file(COPY ${m} DESTINATION ${DESTINO})
endforeach()
