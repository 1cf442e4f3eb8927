# The program's pictures. Those with lettering are drawn once here, at build time, and go
# into the resources: setting type is the slowest part of showing them.
add_library(quillbox_artwork_drawing STATIC
    ${CMAKE_CURRENT_LIST_DIR}/Appearance.cpp ${CMAKE_CURRENT_LIST_DIR}/Appearance.h
    ${CMAKE_CURRENT_LIST_DIR}/ArtworkDrawing.cpp ${CMAKE_CURRENT_LIST_DIR}/ArtworkDrawing.h)
target_include_directories(quillbox_artwork_drawing PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quillbox_artwork_drawing PUBLIC Qt6::Widgets)

add_executable(quillbox_artwork ${CMAKE_CURRENT_LIST_DIR}/ArtworkTool.cpp)
target_link_libraries(quillbox_artwork PRIVATE quillbox_artwork_drawing)

set(artwork_dir ${CMAKE_CURRENT_BINARY_DIR}/artwork)
add_custom_command(
    OUTPUT ${artwork_dir}/splash.bmp ${artwork_dir}/banner.png
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:quillbox_artwork> ${artwork_dir}
    DEPENDS quillbox_artwork
    COMMENT "Drawing the splash and About pictures")

# The application shell: main window, start-up, splash, About dialog, program entry.
add_library(quillbox_app STATIC
    ${CMAKE_CURRENT_LIST_DIR}/AboutDialog.cpp ${CMAKE_CURRENT_LIST_DIR}/AboutDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/Accessibility.cpp ${CMAKE_CURRENT_LIST_DIR}/Accessibility.h
    ${CMAKE_CURRENT_LIST_DIR}/Anchors.cpp ${CMAKE_CURRENT_LIST_DIR}/Anchors.h
    ${CMAKE_CURRENT_LIST_DIR}/Artwork.cpp ${CMAKE_CURRENT_LIST_DIR}/Artwork.h
    ${CMAKE_CURRENT_LIST_DIR}/ImageList.cpp ${CMAKE_CURRENT_LIST_DIR}/ImageList.h
    ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/MainWindow.h
    ${CMAKE_CURRENT_LIST_DIR}/MainWindowControls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainWindowHandlers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Program.cpp ${CMAKE_CURRENT_LIST_DIR}/Program.h
    ${CMAKE_CURRENT_LIST_DIR}/SplashForm.cpp ${CMAKE_CURRENT_LIST_DIR}/SplashForm.h
    ${CMAKE_CURRENT_LIST_DIR}/Widgets.cpp ${CMAKE_CURRENT_LIST_DIR}/Widgets.h)
target_include_directories(quillbox_app PUBLIC ${PROJECT_SOURCE_DIR})
qt_add_resources(quillbox_app quillbox_artwork_pictures PREFIX /quillbox BASE ${artwork_dir}
    OPTIONS -no-compress FILES ${artwork_dir}/splash.bmp ${artwork_dir}/banner.png)
target_link_libraries(quillbox_app PUBLIC
    quillbox_artwork_drawing quillbox_desktop quillbox_entry quillbox_entry_print quillbox_lookup quillbox_store quillbox_settings quillbox_dialogs quillbox_core
    Qt6::Widgets)

add_executable(quillbox ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(quillbox PRIVATE quillbox_app)
