# The certificate whose key signs the installers. The program runs a downloaded update only when
# it is signed by exactly this certificate; it is built into the program (UpdateSigner.h).
# A deployment names its own (LUMVEX_UPDATE_CERT, PEM); a test build without one makes a test
# signer and, for the tests of refused updates, a second one, in <build>/signing.
set(LUMVEX_UPDATE_CERT "" CACHE FILEPATH
    "Certificate (PEM) of the key that signs the installers; the program runs only updates it signed")
set(LUMVEX_SIGNING_DIR ${CMAKE_BINARY_DIR}/signing)

function(lumvex_make_signer name)
  set(key ${LUMVEX_SIGNING_DIR}/${name}.key)
  set(cert ${LUMVEX_SIGNING_DIR}/${name}.pem)
  if(EXISTS ${key} AND EXISTS ${cert})
    return()
  endif()
  file(MAKE_DIRECTORY ${LUMVEX_SIGNING_DIR})
  execute_process(
    COMMAND openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 3650 -keyout ${key} -out ${cert}
            -subj "/CN=LumvexPDF ${name}"
    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "openssl could not make the signing key ${key}")
  endif()
endfunction()

if(LUMVEX_TESTS)
  lumvex_make_signer(test-signer)
  lumvex_make_signer(other-signer)
  set(LUMVEX_TEST_SIGNER_KEY ${LUMVEX_SIGNING_DIR}/test-signer.key)
  set(LUMVEX_TEST_SIGNER_CERT ${LUMVEX_SIGNING_DIR}/test-signer.pem)
  set(LUMVEX_OTHER_SIGNER_KEY ${LUMVEX_SIGNING_DIR}/other-signer.key)
  set(LUMVEX_OTHER_SIGNER_CERT ${LUMVEX_SIGNING_DIR}/other-signer.pem)
endif()
if(LUMVEX_UPDATE_CERT)
  set(update_cert ${LUMVEX_UPDATE_CERT})
elseif(LUMVEX_TESTS)
  set(update_cert ${LUMVEX_TEST_SIGNER_CERT})
else()
  message(FATAL_ERROR "LUMVEX_UPDATE_CERT must name the certificate (PEM) that signs the installers")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${update_cert})

# Writes UpdateSigner.h into <folder>: the certificate's DER bytes as a C array.
function(lumvex_update_signer_header folder)
  execute_process(COMMAND openssl x509 -in ${update_cert} -outform DER -out ${folder}/update-signer.der
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "${update_cert} is not a PEM certificate")
  endif()
  file(READ ${folder}/update-signer.der hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
  file(WRITE ${folder}/UpdateSigner.h.new
       "// The certificate that signs our installers, built in from ${update_cert}.\n"
       "#pragma once\n\n"
       "constexpr unsigned char kUpdateSignerCert[] = {\n    ${bytes}};\n")
  file(COPY_FILE ${folder}/UpdateSigner.h.new ${folder}/UpdateSigner.h ONLY_IF_DIFFERENT)
endfunction()

# lumvex_sign(<target> <program target> <output> <key> <cert>): a build step that signs a built
# Windows program with Authenticode into <output>, as scripts/make-installer signs the installers.
function(lumvex_sign target program output key cert)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${output}
    COMMAND osslsigncode sign -certs ${cert} -key ${key} -h sha256 -in $<TARGET_FILE:${program}> -out ${output}
            > /dev/null
    DEPENDS ${program} ${key} ${cert}
    COMMENT "Signing ${output}")
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
