# Writes the AppStream metainfo from its template. Software centres take screenshots only from
# public https addresses: with BASE_URL (where the screenshots painted at build time are
# published) the metainfo lists each with its caption; without one it lists none, rather than
# name an address that serves nothing. The captions are the "#caption" lines of the screenshot
# scripts; CAPTIONS, when set, also gets them as "FILE: caption" lines.
#   cmake -DTEMPLATE=X.metainfo.xml.in -DOUT=X.metainfo.xml -DSHOTS="a.txt;b.txt" [-DBASE_URL=https://...]
#         [-DCAPTIONS=captions.txt] -P write_metainfo.cmake
foreach(var TEMPLATE OUT SHOTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "write_metainfo: ${var} is not set")
  endif()
endforeach()
if(BASE_URL AND NOT BASE_URL MATCHES "^https://[^/]+")
  message(FATAL_ERROR "write_metainfo: BASE_URL must be an https address, not '${BASE_URL}'")
endif()
string(REGEX REPLACE "/+$" "" base "${BASE_URL}")
set(xml "")
set(captions "")
# The first is the one a software centre shows first.
set(kind " type=\"default\"")
foreach(script IN LISTS SHOTS)
  get_filename_component(name "${script}" NAME_WE)
  file(STRINGS "${script}" caption REGEX "^#caption ")
  string(REGEX REPLACE "^#caption " "" caption "${caption}")
  if(caption STREQUAL "")
    message(FATAL_ERROR "write_metainfo: ${script} has no #caption line")
  endif()
  string(APPEND captions "${name}.png: ${caption}\n")
  # Captions are plain text; keep the XML well formed whatever they say.
  string(REPLACE "&" "&amp;" caption "${caption}")
  string(REPLACE "<" "&lt;" caption "${caption}")
  string(REPLACE ">" "&gt;" caption "${caption}")
  string(APPEND xml "    <screenshot${kind}>\n"
                    "      <caption>${caption}</caption>\n"
                    "      <image type=\"source\" width=\"720\" height=\"1280\">${base}/${name}.png</image>\n"
                    "    </screenshot>\n")
  set(kind "")
endforeach()
if(base)
  set(KESTRUNE_SCREENSHOTS "  <screenshots>\n${xml}  </screenshots>\n")
else()
  set(KESTRUNE_SCREENSHOTS "")
endif()
configure_file("${TEMPLATE}" "${OUT}" @ONLY)
if(CAPTIONS)
  file(WRITE "${CAPTIONS}" "${captions}")
endif()
