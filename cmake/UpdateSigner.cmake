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

# The runtime installer needs no pinned certificate but a signer of the runtime's maker under a
# root the system trusts. For its tests: a throwaway root (which a test trusts for its run), a
# code-signing certificate under it whose organisation is the maker's ("runtime-signer"), one
# under it of another organisation ("runtime-stranger"), and one that only claims the maker's
# organisation, signed by itself ("runtime-forger"). The PEM files of the certificates under the
# root hold the root after them, so that a signature carries the whole chain.
function(lumvex_make_runtime_signers)
  set(dir ${LUMVEX_SIGNING_DIR})
  if(EXISTS ${dir}/runtime-signer.pem AND EXISTS ${dir}/runtime-stranger.pem AND EXISTS ${dir}/runtime-forger.pem)
    return()
  endif()
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/runtime-signing.cnf
       "[req]\ndistinguished_name = name\n[name]\n"
       "[root]\nbasicConstraints = critical,CA:TRUE\nkeyUsage = critical,keyCertSign,cRLSign\n"
       "subjectKeyIdentifier = hash\n"
       "[signer]\nbasicConstraints = critical,CA:FALSE\nkeyUsage = critical,digitalSignature\n"
       "extendedKeyUsage = codeSigning\nsubjectKeyIdentifier = hash\n")
  set(config -config ${dir}/runtime-signing.cnf)
  set(maker "/C=US/O=Microsoft Corporation/CN=Microsoft Corporation")
  set(new -newkey rsa:2048 -nodes -sha256 -days 3650)
  set(issue -CA ${dir}/runtime-root.pem -CAkey ${dir}/runtime-root.key -days 3650 -sha256
            -extfile ${dir}/runtime-signing.cnf -extensions signer)
  foreach(step
      "req;-x509;${config};-extensions;root;${new};-keyout;${dir}/runtime-root.key;-out;${dir}/runtime-root.pem;-subj;/CN=LumvexPDF runtime test root"
      "req;-new;${config};${new};-keyout;${dir}/runtime-signer.key;-out;${dir}/runtime-signer.csr;-subj;${maker}"
      "x509;-req;-in;${dir}/runtime-signer.csr;${issue};-set_serial;2;-out;${dir}/runtime-signer-only.pem"
      "req;-new;${config};${new};-keyout;${dir}/runtime-stranger.key;-out;${dir}/runtime-stranger.csr;-subj;/O=LumvexPDF Test/CN=LumvexPDF Test"
      "x509;-req;-in;${dir}/runtime-stranger.csr;${issue};-set_serial;3;-out;${dir}/runtime-stranger-only.pem"
      "req;-x509;${config};-extensions;signer;${new};-keyout;${dir}/runtime-forger.key;-out;${dir}/runtime-forger.pem;-subj;${maker}")
    execute_process(COMMAND openssl ${step} RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    if(failed)
      message(FATAL_ERROR "openssl could not make the runtime test signers: ${step}")
    endif()
  endforeach()
  file(READ ${dir}/runtime-root.pem root)
  foreach(name runtime-signer runtime-stranger)
    file(READ ${dir}/${name}-only.pem leaf)
    file(WRITE ${dir}/${name}.pem "${leaf}${root}")
  endforeach()
endfunction()

if(LUMVEX_TESTS)
  lumvex_make_runtime_signers()
  set(LUMVEX_RUNTIME_ROOT_CERT ${LUMVEX_SIGNING_DIR}/runtime-root.pem)
  set(LUMVEX_RUNTIME_SIGNER_KEY ${LUMVEX_SIGNING_DIR}/runtime-signer.key)
  set(LUMVEX_RUNTIME_SIGNER_CERT ${LUMVEX_SIGNING_DIR}/runtime-signer.pem)
  set(LUMVEX_RUNTIME_STRANGER_KEY ${LUMVEX_SIGNING_DIR}/runtime-stranger.key)
  set(LUMVEX_RUNTIME_STRANGER_CERT ${LUMVEX_SIGNING_DIR}/runtime-stranger.pem)
  set(LUMVEX_RUNTIME_FORGER_KEY ${LUMVEX_SIGNING_DIR}/runtime-forger.key)
  set(LUMVEX_RUNTIME_FORGER_CERT ${LUMVEX_SIGNING_DIR}/runtime-forger.pem)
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
