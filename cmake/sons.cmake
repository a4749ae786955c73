# The sound pack: a host tool synthesises the project's own sounds and
# converts the recordings that the freedoom and lugaru-data packages install,
# straight into sons/ beside zambrel, with CREDITOS.txt.
if(NOT ULVARIM_CONTEUDO)
  return()
endif()

set(ULVARIM_FREEDOOM_WAD /usr/share/games/doom/freedoom2.wad CACHE FILEPATH "Freedoom WAD with the recorded sounds")
set(ULVARIM_LUGARU_SONS /usr/share/games/lugaru/Sounds CACHE PATH "Lugaru's sound folder")
find_program(ULVARIM_SOX sox)
find_program(ULVARIM_OGGENC oggenc)
find_program(ULVARIM_LAME lame)

set(falta)
foreach(v ULVARIM_SOX ULVARIM_OGGENC ULVARIM_LAME)
  if(NOT ${v})
    list(APPEND falta ${v})
  endif()
endforeach()
if(NOT EXISTS ${ULVARIM_FREEDOOM_WAD})
  list(APPEND falta ${ULVARIM_FREEDOOM_WAD})
endif()
if(NOT EXISTS ${ULVARIM_LUGARU_SONS}/Bark.ogg)
  list(APPEND falta ${ULVARIM_LUGARU_SONS})
endif()
# A package must never ship without its sounds just because a source was missing.
option(ULVARIM_CONTEUDO_EXIGIDO "Stop with an error when the sound pack cannot be built" OFF)
if(falta AND ULVARIM_CONTEUDO_EXIGIDO)
  message(FATAL_ERROR "Sound pack cannot be built, missing: ${falta}")
endif()
if(falta)
  message(WARNING "Sound pack skipped, missing: ${falta} (run tools/instalar-dependencias.sh)")
  return()
endif()

# A plain optimised host tool, even in a sanitizer build: it only writes data.
add_executable(sintetizar ${CMAKE_SOURCE_DIR}/tools/sons/sintetizar.cpp)
set_property(TARGET sintetizar PROPERTY COMPILE_OPTIONS -O2 -Wall -Wextra $<$<BOOL:${ULVARIM_WERROR}>:-Werror>)
set_property(TARGET sintetizar PROPERTY LINK_OPTIONS "")
set_target_properties(sintetizar PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/ferramentas)

set(ULVARIM_SONS_ARQUIVOS
  game/dog-barking.ogg game/dog-barking-mono.wav game/dog-growl.ogg game/door.wav
  game/door-alt.ogg game/gate-wood.ogg game/menu-move.wav game/menu-confirm.wav
  game/pickup-coin.wav game/wood-hit.wav game/pistol-shot.mp3 game/shotgun-blast.wav
  game/reload.wav game/empty-click.wav game/enemy-breath.wav game/alarm.wav game/dog-alert.wav game/siren.mp3
  game/zombie-moan.wav game/metal-rattle.wav game/depot-drip.wav game/wall-break.wav
  game/weather-wind.wav game/weather-thunder.wav game/objective-ping.wav game/gate-beacon.wav
  game/item-reach.wav game/pickup-confirm.wav game/blocked-step.wav game/shop-bell.wav
  game/survivor-hum.wav game/smg-burst.wav game/nothing-here.wav game/spray-hiss.wav
  game/meat-toss.wav game/generator-on.wav game/scan-dog.wav game/scan-item.wav game/scan-objective.wav
  game/scan-exit.wav game/scan-survivor.wav game/scan-shop.wav game/beacon.wav game/wall-north.wav
  game/wall-south.wav game/wall-west.wav game/wall-east.wav game/wall-fragile-north.wav
  game/wall-fragile-south.wav game/wall-fragile-west.wav game/wall-fragile-east.wav passos/foot-left-stereo.ogg
  ambientes/cricket-ambience.ogg ambientes/clima-chuva.wav ambientes/clima-chuva-forte.wav
  ambientes/clima-nevasca.wav ambientes/clima-vento-gelado.wav
  ambientes/stealth-in-the-woods.mp3 ambientes/dark-ambience-loop.ogg CREDITOS.txt)
set(saidas)
foreach(a ${ULVARIM_SONS_ARQUIVOS})
  list(APPEND saidas ${ULVARIM_SAIDA}/sons/${a})
endforeach()

add_custom_command(
  OUTPUT ${saidas}
  COMMAND sintetizar ${ULVARIM_SAIDA}/sons ${CMAKE_BINARY_DIR}/sons_tmp ${ULVARIM_FREEDOOM_WAD}
          ${ULVARIM_LUGARU_SONS} ${CMAKE_SOURCE_DIR}/tools/sons/CREDITOS.txt
  DEPENDS sintetizar ${CMAKE_SOURCE_DIR}/tools/sons/CREDITOS.txt ${CMAKE_SOURCE_DIR}/tools/sons/dsp.h
          ${ULVARIM_FREEDOOM_WAD}
  COMMENT "Sound pack: synthesis and conversion into sons/"
  VERBATIM)
add_custom_target(pacote_sons ALL DEPENDS ${saidas})
add_dependencies(zambrel pacote_sons)
