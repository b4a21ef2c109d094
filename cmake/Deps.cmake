# Imports the static third-party libraries that scripts/build-deps cross-built into the cache.
set(LUMVEX_CACHE "$ENV{LUMVEX_CACHE}")
if(NOT LUMVEX_CACHE)
  set(LUMVEX_CACHE /var/cache/lumvex)
endif()
set(LUMVEX_DEPS_DIR "${LUMVEX_CACHE}/${LUMVEX_TRIPLE}" CACHE PATH "Cross-built dependencies")
foreach(probe libcurl.a libqpdf.a libspdlog.a libmupdf.a libxlsxwriter.a libtesseract53.a)
  if(NOT EXISTS "${LUMVEX_DEPS_DIR}/lib/${probe}")
    message(FATAL_ERROR "Dependencies missing in ${LUMVEX_DEPS_DIR}: run scripts/build-deps")
  endif()
endforeach()

function(lumvex_import name file)
  add_library(deps::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(deps::${name} PROPERTIES
    IMPORTED_LOCATION "${LUMVEX_DEPS_DIR}/lib/${file}"
    INTERFACE_INCLUDE_DIRECTORIES "${LUMVEX_DEPS_DIR}/include")
  if(ARGN)
    set_property(TARGET deps::${name} PROPERTY INTERFACE_LINK_LIBRARIES ${ARGN})
  endif()
endfunction()

lumvex_import(sqlite3 libsqlite3.a)
lumvex_import(jsoncpp libjsoncpp.a)
lumvex_import(mbedcrypto libmbedcrypto.a delayed::bcrypt advapi32)
lumvex_import(mbedx509 libmbedx509.a deps::mbedcrypto)
lumvex_import(mbedtls libmbedtls.a deps::mbedx509)
lumvex_import(curl libcurl.a deps::mbedtls delayed::ws2_32 advapi32 iphlpapi)
set_property(TARGET deps::curl PROPERTY INTERFACE_COMPILE_DEFINITIONS CURL_STATICLIB)
lumvex_import(pugixml libpugixml.a)
# Linked by full name: -lz would pick zlib's import library and need its DLL at run time.
lumvex_import(minizip libminizip.a /usr/${LUMVEX_TRIPLE}/lib/libz.a)
target_include_directories(deps::minizip INTERFACE "${LUMVEX_DEPS_DIR}/include/minizip")
# libxlsxwriter writes the converter's .xlsx workbooks; it zips them with our minizip.
lumvex_import(xlsxwriter libxlsxwriter.a deps::minizip)

find_package(GTest CONFIG PATHS "${LUMVEX_DEPS_DIR}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# qpdf, with the JPEG library and zlib it was built against (named by full path in its target),
# for the converter and its tests. Native crypto draws its random numbers from advapi32.
find_package(qpdf 11.3 CONFIG REQUIRED
             PATHS "${LUMVEX_DEPS_DIR}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
set_property(TARGET qpdf::libqpdf APPEND PROPERTY INTERFACE_LINK_LIBRARIES advapi32)
set_property(TARGET qpdf::libqpdf APPEND
             PROPERTY INTERFACE_COMPILE_DEFINITIONS POINTERHOLDER_TRANSITION=4)

# Logging: spdlog on fmt (patched for the program's GBK literals), with wide file names.
set(fmt_DIR "${LUMVEX_DEPS_DIR}/lib/cmake/fmt")
set(spdlog_DIR "${LUMVEX_DEPS_DIR}/lib/cmake/spdlog")
find_package(fmt 9.1 CONFIG REQUIRED)
find_package(spdlog 1.10 CONFIG REQUIRED)

# mupdf with the libraries it reads fonts and images with, for the converter alone: it renders
# pages and extracts their text. The JPEG library is the one qpdf uses too.
lumvex_import(freetype libfreetype.a /usr/${LUMVEX_TRIPLE}/lib/libz.a)
lumvex_import(openjpeg libopenjp2.a)
lumvex_import(jbig2dec libjbig2dec.a)
lumvex_import(mupdf libmupdf.a deps::mupdf_third deps::freetype deps::openjpeg deps::jbig2dec
              "${LUMVEX_DEPS_DIR}/lib/libjpeg.a" /usr/${LUMVEX_TRIPLE}/lib/libz.a)
lumvex_import(mupdf_third libmupdf-third.a)

# tesseract on leptonica, for the converter's text recognition of scanned pages. Its language
# data goes beside the converter, in "tessdata", from Debian's data packages.
lumvex_import(leptonica libleptonica-1.82.0.a)
lumvex_import(tesseract libtesseract53.a deps::leptonica ws2_32)
set(LUMVEX_TESSDATA /usr/share/tesseract-ocr/5/tessdata)
foreach(language chi_sim eng)
  if(NOT EXISTS "${LUMVEX_TESSDATA}/${language}.traineddata")
    message(FATAL_ERROR "${LUMVEX_TESSDATA}/${language}.traineddata missing: run scripts/setup-machine")
  endif()
endforeach()
