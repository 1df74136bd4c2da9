#!/usr/bin/env bash
# tsan.sh: builds the thread tests with ThreadSanitizer in build/tsan and runs them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/tsan"
"$root/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DQM_TSAN=ON -DCMAKE_UNITY_BUILD=ON
tests=(HBFrame/Jaxell/JaxellUnix/JaxellUnix_tests HBFrame/Halberd/Halberd_tests Platform/Tools/PlatformTools_tests HBFrame/Persist/Persist_tests HBFrame/Sound/Sound_tests HBFrame/Sound/Tarnwell/Tarnwell_tests Platform/Sound/PlatformSound_tests HBFrame/Package/VEVaz/VEVaz_tests HBFrame/Tools/HBLog/HBLog_tests VQM000App/VQM000App_tests HBFrame/Graphic/HBDraw/HBDraw_tests HBFrame/HBWin/HBWin_tests HBFrame/HBWWW/HBWWW_tests VQMUI/VQMUI_tests VQMEffects/VQMEffects_tests HBFrame/Tools/HBTools/HBTools_tests VQMAudio/VQMAudio_tests)
cmake --build "$build" --target "${tests[@]##*/}"
export SDL_AUDIODRIVER=dummy
# halt_on_error makes any report fail the run.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
for test in "${tests[@]}"; do
    "$build/$test"
done
