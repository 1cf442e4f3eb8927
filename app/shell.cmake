# The application shell: main window, start-up, splash, About dialog, program entry.
add_library(quillbox_app STATIC
    ${CMAKE_CURRENT_LIST_DIR}/AboutDialog.cpp ${CMAKE_CURRENT_LIST_DIR}/AboutDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/MainWindow.h
    ${CMAKE_CURRENT_LIST_DIR}/MainWindowControls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainWindowHandlers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Program.cpp ${CMAKE_CURRENT_LIST_DIR}/Program.h
    ${CMAKE_CURRENT_LIST_DIR}/SplashForm.cpp ${CMAKE_CURRENT_LIST_DIR}/SplashForm.h)
target_include_directories(quillbox_app PUBLIC ${PROJECT_SOURCE_DIR})
quillbox_platform_sources(quillbox_app
    LINUX ${CMAKE_CURRENT_LIST_DIR}/QtTranslationsLinux.cpp
    WINDOWS ${CMAKE_CURRENT_LIST_DIR}/QtTranslationsWindows.cpp)
if(WIN32)
    # Qt's Chinese texts (its dialogs' buttons and captions) from Debian's package of the same
    # Qt version, inside the one executable.
    set(qt_chinese /usr/share/qt6/translations/qtbase_zh_CN.qm)
    if(NOT EXISTS ${qt_chinese})
        message(FATAL_ERROR "${qt_chinese} is missing: install qt6-translations-l10n")
    endif()
    qt_add_resources(quillbox_app quillbox_qt_translations PREFIX /quillbox/translations
        BASE /usr/share/qt6/translations FILES ${qt_chinese})
endif()
target_link_libraries(quillbox_app PUBLIC
    quillbox_pictures quillbox_desktop quillbox_skins quillbox_entry quillbox_entry_print quillbox_lookup quillbox_store quillbox_settings quillbox_widgets quillbox_core
    Qt6::Widgets)

add_executable(quillbox ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
# A window program on Windows: no console opens beside it.
set_target_properties(quillbox PROPERTIES WIN32_EXECUTABLE ON)
target_link_libraries(quillbox PRIVATE quillbox_app)
