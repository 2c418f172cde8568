# Runs at install time, when the install folder is known: writes update.ini and the launcher.
set(_dir "${CMAKE_INSTALL_PREFIX}")
set(_dest "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
if(_dir MATCHES "[\r\n]")
    message(FATAL_ERROR "The install folder may not hold a line break: ${_dir}")
endif()

# The installed version, in the updater's own file format (CR LF lines).
message(STATUS "Installing: ${_dest}/update.ini")
file(WRITE "${_dest}/update.ini" "[PROGRAM]\r\nVERSION=${PELLORA_BUILT_VERSION}\r\n")

# A value of the launcher file: backslashes doubled (its string escape).
function(launcher_string out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The command: the client's path as one quoted argument ("\"", "`", "$" and "\" escaped inside
# the quotes, "%" doubled), then the string escape. No "/u": every start goes through the updater.
set(_exec "${_dir}/pellora")
string(REPLACE "\\" "\\\\" _exec "${_exec}")
string(REPLACE "\"" "\\\"" _exec "${_exec}")
string(REPLACE "`" "\\`" _exec "${_exec}")
string(REPLACE "$" "\\$" _exec "${_exec}")
string(REPLACE "%" "%%" _exec "${_exec}")
launcher_string(PELLORA_LAUNCHER_EXEC "\"${_exec}\"")
launcher_string(PELLORA_LAUNCHER_PATH "${_dir}")
launcher_string(PELLORA_LAUNCHER_ICON "${_dir}/pellora.png")

message(STATUS "Installing: ${_dest}/pellora.desktop")
configure_file("${PELLORA_LAUNCHER_TEMPLATE}" "${_dest}/pellora.desktop" @ONLY)
file(CHMOD "${_dest}/pellora.desktop" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
