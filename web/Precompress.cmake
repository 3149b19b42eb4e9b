# SPDX-License-Identifier: GPL-3.0-or-later
# Writes beside each of the site's files a server would send compressed (texts and the core) its gzip
# and Brotli forms at the highest levels, so a server that sends precompressed files (nginx's
# gzip_static and brotli_static, Caddy's precompressed, Apache's MultiViews) compresses nothing itself.
# The service worker's list leaves them out: the browser asks for the plain names.
#   cmake -DSITE=... -DGZIP=... -DBROTLI=... -P Precompress.cmake
file(GLOB_RECURSE files ${SITE}/*.html ${SITE}/*.js ${SITE}/*.css ${SITE}/*.wasm ${SITE}/*.svg
     ${SITE}/*.webmanifest ${SITE}/*.hlp ${SITE}/*.txt ${SITE}/*.toml)
foreach(file ${files})
  file(SIZE ${file} size)
  if(size LESS 1024)
    continue()  # a packet either way
  endif()
  execute_process(COMMAND ${GZIP} -9 -n -k -f ${file} RESULT_VARIABLE gzipFailed)
  execute_process(COMMAND ${BROTLI} -q 11 -k -f ${file} RESULT_VARIABLE brotliFailed)
  if(gzipFailed OR brotliFailed)
    message(FATAL_ERROR "cannot compress ${file}")
  endif()
endforeach()
