# The application shell: main window, start-up, splash, About dialog, program entry.
add_library(quillbox_app STATIC
    ${CMAKE_CURRENT_LIST_DIR}/AboutDialog.cpp ${CMAKE_CURRENT_LIST_DIR}/AboutDialog.h
    ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/MainWindow.h
    ${CMAKE_CURRENT_LIST_DIR}/MainWindowControls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainWindowHandlers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Program.cpp ${CMAKE_CURRENT_LIST_DIR}/Program.h
    ${CMAKE_CURRENT_LIST_DIR}/SplashForm.cpp ${CMAKE_CURRENT_LIST_DIR}/SplashForm.h)
target_include_directories(quillbox_app PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(quillbox_app PUBLIC
    quillbox_pictures quillbox_desktop quillbox_skins quillbox_entry quillbox_entry_print quillbox_lookup quillbox_store quillbox_settings quillbox_widgets quillbox_core
    Qt6::Widgets)

add_executable(quillbox ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(quillbox PRIVATE quillbox_app)
