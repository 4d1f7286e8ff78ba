# Run by cmake --install after the screensaver's files are in place: an install under another
# prefix than /usr says where xscreensaver looks for display modes, which is not where they went.
set(system_hackdir /usr/libexec/xscreensaver)
set(system_configdir /usr/share/xscreensaver/config)
cmake_path(ABSOLUTE_PATH kalvix_hackdir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
cmake_path(ABSOLUTE_PATH kalvix_hack_configdir BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}")
if(NOT kalvix_hackdir STREQUAL system_hackdir OR NOT kalvix_hack_configdir STREQUAL system_configdir)
    message(NOTICE "
xscreensaver looks for its display modes in ${system_hackdir} and for their settings in
${system_configdir}; this install put Kalvix's in ${kalvix_hackdir} and
${kalvix_hack_configdir}. To offer it in xscreensaver-settings, link them there:
  sudo ln -s ${kalvix_hackdir}/kalvix ${system_hackdir}/kalvix
  sudo ln -s ${kalvix_hack_configdir}/kalvix.xml ${system_configdir}/kalvix.xml
and add 'kalvix --root' to the programs in ~/.xscreensaver (man kalvix, FILES).
")
endif()
