# Deployment settings, fixed at build time. A test build points the service and the download host
# at the loopback stand-in the tests start (port 47391); a deployment configures with its own.
if(LUMVEX_TESTS)
  set(service_host_default "http://127.0.0.1:47391")
  set(website_default "http://127.0.0.1:47391")
  set(download_host_default "http://127.0.0.1:47391")
else()
  set(service_host_default "http://api.lumvexpdf.com")
  set(website_default "http://www.lumvexpdf.com")
  set(download_host_default "http://download.lumvexpdf.com")
endif()
set(LUMVEX_SERVICE_URL "${service_host_default}" CACHE STRING
    "Web service base URL: plain HTTP, a host (and port), no path")
set(LUMVEX_WEBSITE_URL "${website_default}" CACHE STRING "Product website URL: plain HTTP, a host")
set(LUMVEX_DOWNLOAD_URL "${download_host_default}" CACHE STRING
    "Download host of the runtime installer: plain HTTP, a host (and port), no path")
set(LUMVEX_CIPHER_PASS "Lumvex#Morvane!2024@青松明月照流泉清风来&Pdf*Convert%Service^Sign~Key=7"
    CACHE STRING "Passphrase of the request cipher (UTF-8 here; the program holds its GBK bytes)")

foreach(var LUMVEX_SERVICE_URL LUMVEX_WEBSITE_URL LUMVEX_DOWNLOAD_URL)
  if(NOT ${var} MATCHES "^http://[^/\"\\\\]+$")
    message(FATAL_ERROR "${var} must be plain http:// and a host, no path: '${${var}}'")
  endif()
endforeach()
# The passphrase goes into a C string literal.
string(REPLACE "\\" "\\\\" cipher_pass_literal "${LUMVEX_CIPHER_PASS}")
string(REPLACE "\"" "\\\"" cipher_pass_literal "${cipher_pass_literal}")

# Writes ServiceConfig.h, the settings as C constants, into <folder>.
function(lumvex_service_config folder)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../service/ServiceConfig.h.in ${folder}/ServiceConfig.h
                 @ONLY)
endfunction()
