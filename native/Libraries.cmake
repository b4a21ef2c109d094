# The portable libraries of each subsystem: the files without windows.h, and in place of the
# Win32 glue they need, the host counterparts in host/.

# Text helpers and the other system helpers that need no system.
add_library(platform_portable STATIC
  ${GBK}/platform/BrowserEmulation.cpp ${GBK}/platform/CrashReport.cpp ${GBK}/platform/FileSystem.cpp
  ${GBK}/platform/HexText.cpp ${GBK}/platform/NumberText.cpp ${GBK}/platform/PathText.cpp
  ${GBK}/platform/ShortenText.cpp ${GBK}/platform/SplitText.cpp ${GBK}/platform/TextFormat.cpp
  ${GBK}/platform/LibreOffice.cpp ${GBK}/platform/WorkerThreads.cpp host/CriticalSection_host.cpp
  host/StopSignal_host.cpp)
# Includes name their folder from the top of the tree, as in the cross build.
target_include_directories(platform_portable PUBLIC ${GBK})
target_link_libraries(platform_portable PUBLIC host_mbedcrypto)

# Catalogue, bookkeeping, converter protocol and reply reading, and the decisions of the
# pipeline's threads: the launcher's pass, what a reply does, the commands of a start, the
# password requests, which files of a merge ask for theirs, and the page-range choice.
add_library(pipeline_portable STATIC
  ${GBK}/pipeline/Catalogue.cpp ${GBK}/pipeline/OptionRules.cpp ${GBK}/pipeline/Protocol.cpp
  ${GBK}/pipeline/Reply.cpp ${GBK}/pipeline/ListFile.cpp ${GBK}/pipeline/ReplyDispatch.cpp
  ${GBK}/pipeline/Launcher.cpp ${GBK}/pipeline/StartPlan.cpp ${GBK}/pipeline/PasswordRequest.cpp
  ${GBK}/pipeline/MergePasswords.cpp ${GBK}/pipeline/PageRangeChoice.cpp)
target_link_libraries(pipeline_portable PUBLIC platform_portable host_mbedcrypto)

# The service's envelope, answer reader, account display, the rules of its windows and the check
# of a downloaded installer's signature.
add_library(service_portable STATIC
  ${GBK}/service/AccountDisplay.cpp ${GBK}/service/ClientId.cpp ${GBK}/service/Envelope.cpp
  ${GBK}/service/ServiceAnswer.cpp ${GBK}/service/InstallerRules.cpp ${GBK}/service/LoginRules.cpp
  ${GBK}/service/InstallerSignature.cpp)
target_include_directories(service_portable PUBLIC ${GBK}/generated)
target_link_libraries(service_portable PUBLIC platform_portable PkgConfig::jsoncpp
                                              host_mbedcrypto)

# The toolkit's core: rules and arithmetic of layouts and controls, and the in-memory archive.
file(GLOB toolkit_core_sources CONFIGURE_DEPENDS ${LUMVEX_ROOT}/toolkit/core/*.cpp)
list(TRANSFORM toolkit_core_sources REPLACE "^${LUMVEX_ROOT}" ${GBK})
add_library(toolkit_core STATIC ${toolkit_core_sources})
target_include_directories(toolkit_core PUBLIC ${GBK})
target_link_libraries(toolkit_core PUBLIC PkgConfig::minizip)

# The converter's stages, each the files of its folder that need no Windows API, linked as in
# the cross build, so that a stage that reached one above it would not link here either.
set(CONVERTER ${GBK}/converter)
add_library(converter_job STATIC
  ${CONVERTER}/job/Command.cpp ${CONVERTER}/job/PageRange.cpp ${CONVERTER}/job/JobList.cpp
  ${CONVERTER}/job/Job.cpp ${CONVERTER}/job/Replies.cpp ${CONVERTER}/job/OutputName.cpp)
target_link_libraries(converter_job PUBLIC platform_portable host_mbedcrypto)

add_library(converter_layout STATIC
  ${CONVERTER}/layout/PageAnalysis.cpp ${CONVERTER}/layout/TextFlow.cpp
  ${CONVERTER}/layout/RulingTables.cpp ${CONVERTER}/layout/SheetLayout.cpp
  ${CONVERTER}/layout/SheetNumbers.cpp ${CONVERTER}/layout/SlideContent.cpp
  ${CONVERTER}/layout/Unicode.cpp ${CONVERTER}/layout/FontFace.cpp
  ${CONVERTER}/layout/GlyphNames.cpp ${CONVERTER}/layout/Scripts.cpp
  ${CONVERTER}/layout/RecognizedText.cpp)
target_include_directories(converter_layout PUBLIC ${GBK})

add_library(converter_office STATIC
  ${CONVERTER}/office/DocxWriter.cpp ${CONVERTER}/office/RtfWriter.cpp
  ${CONVERTER}/office/XlsWriter.cpp ${CONVERTER}/office/BiffRecords.cpp
  ${CONVERTER}/office/PptxWriter.cpp ${CONVERTER}/office/PptWriter.cpp ${CONVERTER}/office/PptTextBox.cpp
  ${CONVERTER}/office/CompoundFileWriter.cpp ${CONVERTER}/office/CompoundFile.cpp
  ${CONVERTER}/office/ZipFile.cpp ${CONVERTER}/office/ZipStreams.cpp
  ${CONVERTER}/office/XmlText.cpp ${CONVERTER}/office/OfficeFile.cpp
  ${CONVERTER}/office/OfficeCommand.cpp)
target_link_libraries(converter_office PUBLIC converter_layout converter_job PkgConfig::minizip
                      pugixml::pugixml)

add_library(converter_pdf STATIC
  ${CONVERTER}/pdf/JpegHeader.cpp ${CONVERTER}/pdf/ImageSamples.cpp
  ${CONVERTER}/pdf/PagePlacement.cpp)
target_link_libraries(converter_pdf PUBLIC converter_office converter_job)

add_library(converter_render STATIC
  ${CONVERTER}/render/PdfToFormat.cpp ${CONVERTER}/render/FontCollection.cpp
  ${CONVERTER}/render/Palette.cpp ${CONVERTER}/render/BlankPage.cpp)
target_link_libraries(converter_render PUBLIC converter_pdf converter_office converter_layout
                      converter_job)

add_library(converter_instance STATIC ${CONVERTER}/instance/StartupArgs.cpp)
target_link_libraries(converter_instance PUBLIC converter_render converter_pdf converter_office
                      converter_job)

lumvex_after_gbk(platform_portable pipeline_portable service_portable toolkit_core converter_job
                 converter_layout converter_office converter_pdf converter_render converter_instance)
