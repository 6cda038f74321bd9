# Music: one tune in ABC per entry of Music.dat. render.sh turns it into a WAV with abc2midi and
# fluidsynth; yk_musiccut keeps one exact pass of the loop, adds the room and encodes it.
set(YK_MUSIC_DIR ${CMAKE_CURRENT_LIST_DIR})
set(YK_SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2)
find_program(YK_ABC2MIDI abc2midi)
find_program(YK_FLUIDSYNTH fluidsynth)
if(NOT YK_ABC2MIDI OR NOT YK_FLUIDSYNTH OR NOT EXISTS ${YK_SOUNDFONT})
  message(FATAL_ERROR "The music needs abc2midi, fluidsynth and ${YK_SOUNDFONT}: run 'bash setup.sh' to install them")
endif()
set(YK_MUSIC_WORK ${CMAKE_BINARY_DIR}/music-render)
list(APPEND YK_BUILD_FOLDERS ${YK_MUSIC_WORK})
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/packs/Music.txt yk_music_entries REGEX "^[^#]")
foreach(entry ${yk_music_entries})
  string(REGEX REPLACE "\\.ogg$" "" tune ${entry})
  if(NOT EXISTS ${YK_MUSIC_DIR}/${tune}.abc)
    message(FATAL_ERROR "data/music/${tune}.abc is missing: every entry of Music.dat needs its tune")
  endif()
  set(wav ${YK_MUSIC_WORK}/${tune}.wav)
  add_custom_command(OUTPUT ${STAGE}/music/${entry}
    COMMAND bash ${YK_MUSIC_DIR}/render.sh ${YK_MUSIC_DIR}/${tune}.abc ${wav} ${YK_SOUNDFONT}
    COMMAND yk_musiccut ${YK_MUSIC_DIR}/${tune}.abc ${wav} ${STAGE}/music/${entry}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${wav}
    DEPENDS yk_musiccut ${YK_MUSIC_DIR}/${tune}.abc ${YK_MUSIC_DIR}/render.sh ${YK_SOUNDFONT}
    COMMENT "Music ${entry}" VERBATIM)
  yk_stage(music ${entry})
endforeach()
