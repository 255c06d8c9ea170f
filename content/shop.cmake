# SPDX-License-Identifier: GPL-3.0-or-later
# The shop: each present is a folder of generated files packed into Shop/<name>.vah.
set(presents_stage ${stage}/presents)
set(present_pictures
    postcard/kvadrella_otkrytka.jpg
    studio/studio_1024x768.jpg studio/studio_1280x1024.jpg studio/studio_1920x1080.jpg
    logo/kvadrella_1024x768.jpg logo/kvadrella_1600x1200.jpg logo/kvadrella_1920x1080.jpg
    calendar/kvadrella_calendar.jpg
    diploma/diplom.jpg
    trophy/zolotoy_kubok_1280x1024.jpg
    club/klub_millionerov_1920x1080.jpg)
kv_paint(presents ${present_pictures})

# Copies a staged file into a present's folder under a name of its own.
function(kv_present_copy from to)
    kv_content_command(${presents_stage}/${to}
        COMMAND ${CMAKE_COMMAND} -E copy ${from} ${presents_stage}/${to}
        DEPENDS ${from})
endfunction()

set(ringtones fanfara napryazhenie pobeda zvonok)
foreach(ringtone IN LISTS ringtones)
    kv_synth(${CMAKE_CURRENT_SOURCE_DIR}/sounds/ringtones/${ringtone}.score
             ${presents_stage}/ringtones/${ringtone}.wav)
endforeach()

set(soundtrack_tracks 01_zastavka:begin 02_pervye_voprosy:fonmusic1 03_seredina_igry:fonmusic2
    04_poslednie_voprosy:fonmusic3 05_nesgoraemaya_summa:true4)
set(soundtrack_files)
foreach(track IN LISTS soundtrack_tracks)
    string(REPLACE ":" ";" pair ${track})
    list(GET pair 0 name)
    list(GET pair 1 sound)
    kv_present_copy(${stage}/sounds/${sound}.wav soundtrack/${name}.wav)
    list(APPEND soundtrack_files soundtrack/${name}.wav)
endforeach()
kv_present_copy(${stage}/sounds/begin.wav club/fanfara_millionera.wav)

kv_compile_base(${presents_stage}/questions/kvadrella-extra.vbf "Kvadrella-3.16/extra"
                ${questions}/extra/*.txt)
kv_present_copy(${CMAKE_CURRENT_SOURCE_DIR}/shop/dopolnitelnye-voprosy.txt
                questions/dopolnitelnye-voprosy.txt)

# Present name -> its files inside the presents stage.
set(present_names postcard studio ringtones calendar logo diploma soundtrack questions trophy
    club)
set(postcard_files postcard/kvadrella_otkrytka.jpg)
set(studio_files studio/studio_1024x768.jpg studio/studio_1280x1024.jpg
    studio/studio_1920x1080.jpg)
set(ringtones_files)
foreach(ringtone IN LISTS ringtones)
    list(APPEND ringtones_files ringtones/${ringtone}.wav)
endforeach()
set(calendar_files calendar/kvadrella_calendar.jpg)
set(logo_files logo/kvadrella_1024x768.jpg logo/kvadrella_1600x1200.jpg
    logo/kvadrella_1920x1080.jpg)
set(diploma_files diploma/diplom.jpg)
set(questions_files questions/kvadrella-extra.vbf questions/dopolnitelnye-voprosy.txt)
set(trophy_files trophy/zolotoy_kubok_1280x1024.jpg)
set(club_files club/klub_millionerov_1920x1080.jpg club/fanfara_millionera.wav)

foreach(present IN LISTS present_names)
    set(files ${${present}_files})
    list(TRANSFORM files PREPEND ${presents_stage}/)
    kv_pack(${KV_GAME_DIR}/Shop/${present}.vah ${files})
endforeach()
set(catalogue ${KV_GAME_DIR}/Shop/presentinfo.vbf)
set(catalogue_source ${CMAKE_CURRENT_SOURCE_DIR}/shop/catalogue.txt)
kv_content_command(${catalogue}
    COMMAND ${tool} build-catalogue ${catalogue_source} ${catalogue}
    DEPENDS kvadrella-tool ${catalogue_source}
    COMMENT "Building the shop catalogue")
list(APPEND game_outputs ${catalogue})
set(game_outputs ${game_outputs} PARENT_SCOPE)
