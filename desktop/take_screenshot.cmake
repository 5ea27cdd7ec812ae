# Paints one of the software centre's screenshots at build time: runs the game headless on a
# driver script (its "#prefs" line, if any, is the prefs it starts from) with a fixed seed and
# clock, and saves the last frame as a PNG.
#   cmake -DGAME=kestrune -DSCRIPT=desktop/screenshots/menu.txt -DOUT=menu.png -P take_screenshot.cmake
foreach(var GAME SCRIPT OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "take_screenshot: ${var} is not set")
  endif()
endforeach()
# A scratch folder of its own: the run leaves prefs and a usage record beside them.
set(run "${OUT}.run")
file(REMOVE_RECURSE "${run}")
file(MAKE_DIRECTORY "${run}")
file(STRINGS "${SCRIPT}" prefs REGEX "^#prefs ")
if(prefs)
  string(REGEX REPLACE "^#prefs " "" prefs "${prefs}")
  file(WRITE "${run}/prefs.json" "${prefs}")
endif()
file(READ "${SCRIPT}" body)
file(WRITE "${run}/script.txt" "${body}\nscreenshot ${OUT}\n")
execute_process(
  COMMAND "${GAME}" --headless --seed 7 --lang English --now 2026-12-24T10:00:00
          --prefs "${run}/prefs.json" --script "${run}/script.txt"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE log)
file(REMOVE_RECURSE "${run}")
if(NOT status EQUAL 0 OR NOT EXISTS "${OUT}")
  message(FATAL_ERROR "take_screenshot: ${SCRIPT} failed (${status}):\n${out}\n${log}")
endif()
