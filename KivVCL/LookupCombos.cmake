# Data-aware lookup combo boxes: the table lookup combo with its NullText item, the one for
# list tables, and the lookup combo whose drop-down shows columns like the code combo box.
target_sources(vanto_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KivTableLookupList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KivDBLookupControlEx.cpp
)
target_sources(vanto_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CoolComboDropDown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KivCustomTableLookupComboBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KivTableLookupComboBox.h
  ${CMAKE_CURRENT_LIST_DIR}/ListTableDBLookupComboBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KivCustomDBLookupComboBoxEx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KivDBLookupComboBoxEx.h
)
