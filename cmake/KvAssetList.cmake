# SPDX-License-Identifier: GPL-3.0-or-later
# kv_read_asset_list(FILE): reads the asset list (src/data/asset_list.txt) and sets, in the
# caller's scope, KV_ASSET_ARCHIVES (the archives' paths, in order) and for each archive
# KV_ASSETS_<path> (its members in packing order), e.g. ${KV_ASSETS_data/Img.vah}. A change
# of the file configures the build again.
function(kv_read_asset_list file)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(STRINGS ${file} lines)
    set(archives)
    set(archive)
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line STREQUAL "" OR line MATCHES "^#")
            continue()
        elseif(line MATCHES "^\\[(.+)\\]$")
            set(archive ${CMAKE_MATCH_1})
            list(APPEND archives ${archive})
            set(members_${archive})
        elseif(NOT archive)
            message(FATAL_ERROR "${file}: \"${line}\" comes before the first [archive] line")
        elseif(NOT line MATCHES "^[A-Za-z0-9_.-]+$")
            message(FATAL_ERROR "${file}: \"${line}\" is not a plain file name")
        else()
            list(APPEND members_${archive} ${line})
        endif()
    endforeach()
    set(KV_ASSET_ARCHIVES ${archives} PARENT_SCOPE)
    foreach(archive IN LISTS archives)
        set(KV_ASSETS_${archive} ${members_${archive}} PARENT_SCOPE)
    endforeach()
endfunction()

# kv_write_asset_list_header(FILE TEMPLATE OUT): writes the header that gives the C++ code the
# same list (kv::kAssetArchives).
function(kv_write_asset_list_header file template out)
    kv_read_asset_list(${file})
    set(KV_ASSET_MEMBER_ARRAYS)
    set(KV_ASSET_ARCHIVE_ROWS)
    set(index 0)
    foreach(archive IN LISTS KV_ASSET_ARCHIVES)
        list(TRANSFORM KV_ASSETS_${archive} PREPEND "\"" OUTPUT_VARIABLE quoted)
        list(TRANSFORM quoted APPEND "\"")
        list(JOIN quoted ", " members)
        string(APPEND KV_ASSET_MEMBER_ARRAYS
               "inline constexpr std::string_view kMembers${index}[] = {${members}};\n")
        string(APPEND KV_ASSET_ARCHIVE_ROWS
               "    {\"${archive}\", asset_list_members::kMembers${index}},\n")
        math(EXPR index "${index} + 1")
    endforeach()
    configure_file(${template} ${out} @ONLY)
endfunction()
