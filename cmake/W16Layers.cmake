# The platform's layers, lowest first, and an include root for each. A layer's headers are included by their
# path ("w16/gdi/dc.h"); each root in the build tree holds only a link to its own layer's folder, so that a
# target given the roots of some layers finds their headers and no others. A layer's library is given its
# own root and, through what it links, the roots of the layers it stands on.
set(W16_LAYERS formats kernel display gdi winnls user help)
foreach(_layer IN LISTS W16_LAYERS)
  set(_root ${CMAKE_BINARY_DIR}/w16-layers/${_layer})
  file(MAKE_DIRECTORY ${_root}/w16)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/w16/${_layer} ${_root}/w16/${_layer} SYMBOLIC)
  set(W16_LAYER_ROOT_${_layer} ${_root})
endforeach()

# The standard controls' root: their own folder, and of the window system's core only what a control may use
# (its window and class, the input rules, the look and the metrics), so that a control that reaches further
# into the core does not build.
set(W16_CONTROLS_SEE_OF_CORE window.h system_classes.h input.h look.h metrics.h)
set(W16_CONTROLS_ROOT ${CMAKE_BINARY_DIR}/w16-layers/user-controls)
file(REMOVE_RECURSE ${W16_CONTROLS_ROOT})
file(MAKE_DIRECTORY ${W16_CONTROLS_ROOT}/w16/user/core)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/w16/user/controls ${W16_CONTROLS_ROOT}/w16/user/controls SYMBOLIC)
foreach(_header IN LISTS W16_CONTROLS_SEE_OF_CORE)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/w16/user/core/${_header} ${W16_CONTROLS_ROOT}/w16/user/core/${_header}
       SYMBOLIC)
endforeach()
