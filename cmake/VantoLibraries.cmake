# One shared library per folder and layer. A library links only the libraries it declares,
# and its link refuses undefined symbols (-z defs): code that calls into a folder its
# library does not declare fails to link, whatever the final program links.
#
#   vanto_library(NAME core|widgets LINKS lib...)   a framework folder's library
#   vanto_module(Name DEPENDS Module... [LINKS lib...])
#       a module's two libraries: vanto_<name> (its folder, core) on the Shell and the core
#       libraries of the modules it depends on, and vanto_<name>_widgets (its Widgets/
#       folder) on its own core, the Shell's widgets and the widget libraries of those
#       modules. DEPENDS mirrors the dependencies the module declares to the registry.
#
# The libraries of a layer share one precompiled header and build as unity sources. Every
# object is position independent, so that executables reuse the libraries' headers too.

option(VANTO_UNITY_BUILD "Compile each library's sources in batches (unity build)" ON)
add_compile_options(-fPIC)

# The precompiled headers of the two layers, each built once and reused by every target.
set(_pch_source "${CMAKE_BINARY_DIR}/generated/precompiled.cpp")
file(WRITE "${_pch_source}" "// Owner of the shared precompiled headers.\n")
add_library(vanto_core_pch OBJECT "${_pch_source}")
target_link_libraries(vanto_core_pch PRIVATE Qt6::Core PostgreSQL::PostgreSQL)
target_precompile_headers(vanto_core_pch PRIVATE
  <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QList> <QtCore/QHash>
  <QtCore/QObject> <functional> <memory> <optional> <vector>)
vanto_core_layer(vanto_core_pch)

add_library(vanto_widgets_pch OBJECT "${_pch_source}")
target_link_libraries(vanto_widgets_pch PRIVATE Qt6::Widgets PostgreSQL::PostgreSQL)
target_precompile_headers(vanto_widgets_pch PRIVATE
  <QtWidgets/QWidget> <QtWidgets/QDialog> <QtGui/QAction> <QtWidgets/QLabel>
  <QtWidgets/QPushButton> <QtWidgets/QBoxLayout> <QtCore/QString> <QtCore/QStringList>
  <QtCore/QVariant> <functional> <memory> <optional> <vector>)

# A shared library whose link refuses symbols that none of its libraries defines.
function(vanto_refuse_undefined_symbols target)
  target_link_options(${target} PRIVATE LINKER:-z,defs)
endfunction()

function(vanto_library name layer)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LINKS")
  add_library(${name} SHARED)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${arg_LINKS})
  vanto_refuse_undefined_symbols(${name})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${VANTO_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 16)
  if(layer STREQUAL "core")
    target_link_libraries(${name} PUBLIC Qt6::Core)
    vanto_core_layer(${name})
    target_precompile_headers(${name} REUSE_FROM vanto_core_pch)
  elseif(layer STREQUAL "widgets")
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    target_precompile_headers(${name} REUSE_FROM vanto_widgets_pch)
  else()
    message(FATAL_ERROR "vanto_library(${name}): the layer is core or widgets, not ${layer}.")
  endif()
  set_property(GLOBAL APPEND PROPERTY VANTO_${layer}_LIBRARIES ${name})
endfunction()

function(vanto_module name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS;LINKS")
  string(TOLOWER "${name}" module)
  set(core_links vanto_shell ${arg_LINKS})
  set(widget_links vanto_${module} vanto_shell_widgets)
  foreach(dependency IN LISTS arg_DEPENDS)
    string(TOLOWER "${dependency}" dependency)
    list(APPEND core_links vanto_${dependency})
    list(APPEND widget_links vanto_${dependency}_widgets)
  endforeach()
  vanto_library(vanto_${module} core LINKS ${core_links})
  vanto_library(vanto_${module}_widgets widgets LINKS ${widget_links})
  set_property(GLOBAL APPEND PROPERTY VANTO_MODULES ${module})
endfunction()

# The libraries of every module of a layer (core or widgets), for the program's link.
function(vanto_module_libraries layer result)
  get_property(modules GLOBAL PROPERTY VANTO_MODULES)
  set(libraries)
  foreach(module IN LISTS modules)
    if(layer STREQUAL "core")
      list(APPEND libraries vanto_${module})
    else()
      list(APPEND libraries vanto_${module}_widgets)
    endif()
  endforeach()
  set(${result} ${libraries} PARENT_SCOPE)
endfunction()
