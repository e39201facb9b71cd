# The web build's libraries, as the same targets the desktop build finds with pkg-config and
# find_package: SDL2 and its companions, freetype, zlib and Box2D from TAPLAND_WEB_PREFIX (built
# by scripts/web from Debian's source packages), the header-only JSON and CLI11 from the
# host's include folder (only their own folders, never the host's other headers).

set(TAPLAND_WEB_PREFIX "" CACHE PATH "The web build's library prefix (scripts/web makes it)")
if(NOT EXISTS "${TAPLAND_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "TAPLAND_WEB_PREFIX (\"${TAPLAND_WEB_PREFIX}\") holds no web libraries: build with scripts/web")
endif()

set(web_host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(dir nlohmann CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(MAKE_DIRECTORY ${web_host_headers})
  file(CREATE_LINK /usr/include/${dir} ${web_host_headers}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_host_headers})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${web_host_headers})

# Linked by full path: emcc turns -lSDL2_mixer and friends into its own ports, which download.
set(web_lib ${TAPLAND_WEB_PREFIX}/lib)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${TAPLAND_WEB_PREFIX}/include/SDL2 ${TAPLAND_WEB_PREFIX}/include)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${web_lib}/libSDL2_mixer.a ${web_lib}/libSDL2_ttf.a ${web_lib}/libSDL2_image.a
  ${web_lib}/libfreetype.a ${web_lib}/libz.a ${web_lib}/libSDL2.a)
add_library(box2d::box2d INTERFACE IMPORTED)
target_include_directories(box2d::box2d INTERFACE ${TAPLAND_WEB_PREFIX}/include)
target_link_libraries(box2d::box2d INTERFACE ${web_lib}/libbox2d.a)

# libc++ 13 keeps coroutines in <experimental/coroutine> (see platform/core/coroutine_compat.hpp);
# nlohmann-json reports bad content by exceptions; EM_ASM's JavaScript names its arguments $0, $1.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)

# The page around the game: tapland.js and .wasm, the content in three parts (scripts/web-content:
# the title's files, the menu's, the rest; the page writes them into /content as they come)
# beside the page's own files from web/, all in ${CMAKE_BINARY_DIR}/web.
function(tapland_web_page target)
  set(out ${CMAKE_BINARY_DIR}/web)
  file(MAKE_DIRECTORY ${out})
  file(REMOVE ${out}/tapland.data)  # the content in one file, as earlier builds packed it
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out} SUFFIX ".js")
  target_link_options(${target} PRIVATE
    # The file system the page writes the content into, and what it writes with.
    "SHELL:-s FORCE_FILESYSTEM=1"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=@${CMAKE_BINARY_DIR}/web_runtime_methods.json"
    "SHELL:-s ENVIRONMENT=web"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s INITIAL_MEMORY=67108864"
    "SHELL:-s EXIT_RUNTIME=0"
    # SDL2 is ours, not emcc's port: the audio context's resume on the first input and the
    # table calls SDL's audio callback needs must be asked for by name (from a file, which
    # keeps the $ names away from the shell).
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_funcs.json")
  file(WRITE ${CMAKE_BINARY_DIR}/web_library_funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  file(WRITE ${CMAKE_BINARY_DIR}/web_runtime_methods.json "[\"FS\", \"addRunDependency\", \"removeRunDependency\"]\n")
  set(parts ${out}/content.json ${out}/content-start.data ${out}/content-menu.data ${out}/content-rest.data)
  add_custom_command(OUTPUT ${parts}
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/web-content ${CMAKE_SOURCE_DIR}/content ${out}
    DEPENDS ${content_files} ${CMAKE_SOURCE_DIR}/scripts/web-content
    COMMENT "Packing the content in parts")
  file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
  set(copied "")
  foreach(f ${page_files})
    get_filename_component(name ${f} NAME)
    add_custom_command(OUTPUT ${out}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${f} ${out}/${name} DEPENDS ${f})
    list(APPEND copied ${out}/${name})
  endforeach()
  add_custom_target(${target}_page ALL DEPENDS ${copied} ${parts})
endfunction()
