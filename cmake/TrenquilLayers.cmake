# Each folder of the tree is a target that sees only its own headers and those of the targets
# it links: its include root holds a single link, named after the folder, to the folder itself.
# So `#include "ui/common/twips.h"` builds in a window and fails in calc/.
function(trenquil_layer target folder)
    set(root ${PROJECT_BINARY_DIR}/layers/${target})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${folder})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
        target_link_libraries(${target} PRIVATE trenquil_settings)
    endif()
endfunction()
