# Writes a text for players in one system's own form:
#   cmake -DENTRADA=LEIA-ME.txt -DSAIDA=destino -DSISTEMA=windows|linux -P cmake/texto_jogador.cmake
# Lines marked "[windows] " or "[linux] " are kept, without the mark, only for
# their own system; every other line is for both. Windows gets CR LF line
# ends (Notepad and screen readers there expect them), Linux plain LF.
foreach(v ENTRADA SAIDA SISTEMA)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "texto_jogador: falta -D${v}=...")
  endif()
endforeach()
if(SISTEMA STREQUAL "windows")
  set(outro linux)
elseif(SISTEMA STREQUAL "linux")
  set(outro windows)
else()
  message(FATAL_ERROR "texto_jogador: sistema desconhecido: ${SISTEMA}")
endif()

file(READ "${ENTRADA}" texto)
string(REPLACE "\r\n" "\n" texto "${texto}")
# A marked line of the other system goes with its line end.
string(REGEX REPLACE "(^|\n)\\[${outro}\\] [^\n]*\n" "\\1" texto "${texto}")
string(REGEX REPLACE "(^|\n)\\[${SISTEMA}\\] " "\\1" texto "${texto}")
if(SISTEMA STREQUAL "windows")
  string(REPLACE "\n" "\r\n" texto "${texto}")
endif()
file(WRITE "${SAIDA}" "${texto}")
