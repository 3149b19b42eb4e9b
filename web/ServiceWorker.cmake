# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the page's service worker (SITE/sw.js from TEMPLATE): the list of the site's files with their
# digests and a build name from them, so each build that changes a file publishes a new worker.
#   cmake -DSITE=... -DTEMPLATE=... -P ServiceWorker.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(FILTER files EXCLUDE REGEX "\\.(br|gz)$")  # the precompressed copies: the server picks them
list(SORT files)
set(digests "")
set(VAREK_FILES "")
foreach(name ${files})
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  if(VAREK_FILES)
    string(APPEND VAREK_FILES ",\n  ")
  endif()
  string(APPEND VAREK_FILES "['${name}', '${digest}']")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 VAREK_BUILD)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
