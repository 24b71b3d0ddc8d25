# The page: index.html (our shell around the canvas), index.js, index.wasm, and index.data with
# the assets, which the page downloads before the game starts.
set(WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/platform/web)
set_target_properties(stickduel PROPERTIES OUTPUT_NAME index SUFFIX .html)
target_link_options(stickduel PRIVATE
  -O3
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -lidbfs.js
  # stickduel_probe lives in a library: named here, or the linker would leave it out.
  -sEXPORTED_FUNCTIONS=_main,_stickduel_probe
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,ccall
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets@/assets"
  "SHELL:--shell-file ${WEB_DIR}/shell.html"
  "SHELL:--pre-js ${WEB_DIR}/page.js"
  # SDL's own scripts call these; the list is read from a file so that no shell mangles it.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/library_funcs.json"
  -sMINIFY_HTML=0)
set_property(TARGET stickduel APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/shell.html ${WEB_DIR}/page.js
  ${WEB_DIR}/library_funcs.json)
