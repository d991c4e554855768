#!/usr/bin/env bash
# Fails on any include against the layers: engine modules include only modules before them (the
# order of engine/README.md), nothing in engine/ includes the game, app/ includes no screen,
# scenes/ no composition root, the game no platform or back-end header, and no host folder another
# (every host may use hosts/common, which uses no other), no screen folder another, and no screen or
# composition root the audio engine (sound goes through app/).
# It fails as well on an engine folder below a module that holds sources but is no back-end
# library of its own, on a build file that hands such a folder's sources to the core, and on a
# host that starts the game its own way instead of through hosts/common.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"

order=(base render timing input scene particles actions audio storage host runner platform)
rank() { local i; for i in "${!order[@]}"; do [ "${order[$i]}" = "$1" ] && { echo "$i"; return; }; done; echo -1; }

bad=0
complain() { echo "$1: includes \"$2\": $3"; bad=1; }

while IFS= read -r -d '' file; do
  module=${file#engine/}; module=${module%%/*}
  mine=$(rank "$module")
  [ "$mine" -ge 0 ] || { echo "$file: in no module of the written order"; bad=1; continue; }
  while IFS= read -r inc; do
    case "$inc" in
      app/*|scenes/*|game/*|hosts/*) complain "$file" "$inc" "the engine knows nothing of the game" ;;
      engine/*)
        other=${inc#engine/}; other=${other%%/*}
        theirs=$(rank "$other")
        [ "$theirs" -le "$mine" ] || complain "$file" "$inc" "module $module comes before $other"
        ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find engine \( -name '*.h' -o -name '*.cpp' \) -print0)

check_game_folder() {
  local folder=$1; shift
  local forbidden=("$@")
  while IFS= read -r -d '' file; do
    while IFS= read -r inc; do
      for f in "${forbidden[@]}"; do
        [[ "$inc" == $f* ]] && complain "$file" "$inc" "$folder/ must not include $f"
      done
      case "$inc" in
        engine/platform/*|engine/audio/openal/*|engine/audio/webaudio/*|engine/audio/recording/*)
          complain "$file" "$inc" "the game reaches no platform or back end" ;;
      esac
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done < <(find "$folder" \( -name '*.h' -o -name '*.cpp' \) -print0)
}
check_game_folder app scenes/ game/ hosts/
check_game_folder scenes game/ hosts/
check_game_folder game hosts/

# A screen folder includes only itself of scenes/; what two screens share lives in app/. Sound is
# app/'s door: no screen and no root file reaches the audio engine.
while IFS= read -r -d '' file; do
  screen=${file#scenes/}; screen=${screen%%/*}
  while IFS= read -r inc; do
    case "$inc" in
      scenes/"$screen"/*) ;;
      scenes/*) complain "$file" "$inc" "scenes/$screen/ must not include another screen's folder" ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find scenes -mindepth 2 \( -name '*.h' -o -name '*.cpp' \) -print0)
while IFS= read -r -d '' file; do
  while IFS= read -r inc; do
    case "$inc" in
      engine/audio/*) complain "$file" "$inc" "sound goes through app/'s sound helper" ;;
    esac
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find scenes game \( -name '*.h' -o -name '*.cpp' \) -print0)

# A host folder reaches another neither by an include nor by compiling its files.
for dir in hosts/*/; do
  host=${dir%/}; host=${host#hosts/}
  while IFS= read -r -d '' file; do
    while IFS= read -r inc; do
      case "$inc" in
        hosts/"$host"/*|hosts/common/*) ;;
        hosts/*) complain "$file" "$inc" "hosts/$host/ must not include another host's folder" ;;
        */../*|../*) complain "$file" "$inc" "a host names other folders from the root" ;;
      esac
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
  done < <(find "hosts/$host" \( -name '*.h' -o -name '*.cpp' \) -print0)
  while IFS= read -r -d '' file; do
    while IFS= read -r other; do
      [ "$other" = "$host" ] || [ "$other" = common ] ||
        { echo "$file: builds from hosts/$other/: a host compiles only its own and hosts/common's files"; bad=1; }
    done < <(grep -o 'hosts/[A-Za-z0-9_-]*/' "$file" | sed 's#hosts/##; s#/##' | sort -u)
  done < <(find "hosts/$host" -name CMakeLists.txt -print0)
done

# Every host starts the game through hosts/common (GameStart, startHeadlessGame): no other host
# folder makes a GL context, an engine runtime or a frame driver, or launches the application.
while IFS= read -r line; do
  echo "$line: a host starts the game through hosts/common's GameStart"; bad=1
done < <(grep -rnE --include='*.cpp' --include='*.h' \
  '(\.|->)(applicationDidFinishLaunching|createContext|initGLContextAttrs|setGLView)\(|\b(RuntimeOptions|FrameDriver|HeadlessOptions|startEngine|StartedEngine)\b|EngineRuntime>?\(' \
  hosts | grep -v '^hosts/common/' || true)

# The engine core is its modules' own folders. Every folder below a module that holds sources is a
# back end: a library with a CMakeLists.txt of its own (or inside one such folder), which hands its
# sources to no other library; the core's CMakeLists.txt takes no folder below a module.
while IFS= read -r dir; do
  d=$dir
  while [ "${d#engine/*/}" != "$d" ] && [ ! -f "$d/CMakeLists.txt" ]; do d=${d%/*}; done
  [ -f "$d/CMakeLists.txt" ] || { echo "$dir: a back-end folder with no CMakeLists.txt of its own"; bad=1; }
done < <(find engine -mindepth 3 -name '*.cpp' -printf '%h\n' | sort -u)
while IFS= read -r line; do
  echo "engine/CMakeLists.txt:$line: the core takes only its modules' own folders"; bad=1
done < <(grep -nE 'GLOB_RECURSE|[A-Za-z0-9_]+/[A-Za-z0-9_]+/[A-Za-z0-9_/]*\.cpp|/\*\*' engine/CMakeLists.txt)
while IFS= read -r line; do
  echo "$line: a back end's sources go into its own library, not the core"; bad=1
done < <(grep -rnE --include=CMakeLists.txt 'target_sources\(glimmerly_engine[[:space:]]' engine app scenes game hosts tests)

[ "$bad" = 0 ] && echo "includes follow the layers"
exit "$bad"
