# Sound effects: one cue file per entry of Sound.dat, rendered by our synthesiser yk_sfxgen.
set(YK_SOUND_DIR ${CMAKE_CURRENT_LIST_DIR})
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/packs/Sound.txt yk_sound_entries REGEX "^[^#]")
foreach(entry ${yk_sound_entries})
  string(REGEX REPLACE "\\.ogg$" ".txt" cue ${entry})
  if(NOT EXISTS ${YK_SOUND_DIR}/${cue})
    message(FATAL_ERROR "data/sound/${cue} is missing: every entry of Sound.dat needs its cue file")
  endif()
  add_custom_command(OUTPUT ${STAGE}/sound/${entry}
    COMMAND yk_sfxgen ${YK_SOUND_DIR}/${cue} ${STAGE}/sound/${entry}
    DEPENDS yk_sfxgen ${YK_SOUND_DIR}/${cue}
    COMMENT "Sound ${entry}" VERBATIM)
  yk_stage(sound ${entry})
endforeach()
