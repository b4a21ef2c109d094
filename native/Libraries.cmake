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

# The converter's own rules: start-up arguments, commands, list files, output names, replies,
# image formats, and the rules of PDF pages as images and text.
add_library(converter_logic STATIC
  ${GBK}/converter/StartupArgs.cpp ${GBK}/converter/Command.cpp ${GBK}/converter/PageRange.cpp
  ${GBK}/converter/JobList.cpp ${GBK}/converter/OutputName.cpp ${GBK}/converter/Replies.cpp
  ${GBK}/converter/Job.cpp ${GBK}/converter/JpegHeader.cpp ${GBK}/converter/ImageSamples.cpp
  ${GBK}/converter/PagePlacement.cpp ${GBK}/converter/PdfToFormat.cpp
  ${GBK}/converter/Palette.cpp ${GBK}/converter/FontCollection.cpp ${GBK}/converter/BlankPage.cpp
  ${GBK}/converter/CompoundFile.cpp ${GBK}/converter/OfficeFile.cpp ${GBK}/converter/OfficeCommand.cpp
  ${GBK}/converter/Unicode.cpp ${GBK}/converter/RulingTables.cpp ${GBK}/converter/TextFlow.cpp
  ${GBK}/converter/PageAnalysis.cpp ${GBK}/converter/FontFace.cpp ${GBK}/converter/XmlText.cpp
  ${GBK}/converter/ZipFile.cpp ${GBK}/converter/ZipStreams.cpp ${GBK}/converter/DocxWriter.cpp
  ${GBK}/converter/RtfWriter.cpp ${GBK}/converter/SheetNumbers.cpp ${GBK}/converter/SheetLayout.cpp
  ${GBK}/converter/BiffRecords.cpp ${GBK}/converter/XlsWriter.cpp ${GBK}/converter/SlideContent.cpp
  ${GBK}/converter/PptxWriter.cpp ${GBK}/converter/PptWriter.cpp
  ${GBK}/converter/CompoundFileWriter.cpp)
target_link_libraries(converter_logic PUBLIC platform_portable host_mbedcrypto PkgConfig::minizip
                      pugixml::pugixml)

lumvex_after_gbk(platform_portable pipeline_portable service_portable toolkit_core converter_logic)
