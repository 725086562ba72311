# The translatable form family, MDI frame and child, and their helpers.
target_sources(vanto_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KivTranslatableProps.cpp
)
target_sources(vanto_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KivStatusBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KivTranslatableFrm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KivFormsLX.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KivMdiMainFrm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KivMdiChildFrm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KivScreenUpdates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KivRegistry.cpp
)
