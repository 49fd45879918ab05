# shellcheck shell=bash disable=SC2034 # the variables it sets are read by the tests that source it
# Sourced by the package tests that check how the program was compiled.
#
# read_compile_unit_flags BINARY BUILD_DIR SOURCE_DIR sets unit_flags to one line for each
# compile unit of the program, holding the options it was compiled with, and unit_flags_from to
# where they were read. GCC records its options in each compile unit's debug information
# (DW_AT_producer), which shows what went into the binary itself. A build without debug
# information (Release, MinSizeRel) has no such record; then the compile commands CMake wrote
# for the build (compile_commands.json) say what it asked for: those of every source but the
# tests' and the benchmarks'.
read_compile_unit_flags() {
  local binary=$1 build=$2 source=$3
  unit_flags=$(readelf --debug-dump=info "$binary" 2>/dev/null | grep 'DW_AT_producer')
  unit_flags_from="the compile units' DW_AT_producer in $binary"
  [ -z "$unit_flags" ] || return 0
  unit_flags_from="$build/compile_commands.json (the binary has no debug information)"
  [ -f "$build/compile_commands.json" ] || return 0
  # CMake writes each command on one line, ending with the source it compiles.
  unit_flags=$(grep '^ *"command": ' "$build/compile_commands.json" |
    grep -v -e " -c $source/tests/" -e " -c $source/bench/")
}

# every_unit_has OPTION: every compile unit's options hold OPTION, an extended regular
# expression matching the whole option, and there is at least one unit.
every_unit_has() {
  [ -n "$unit_flags" ] && ! grep -vqE -- " $1( |\"|$)" <<<"$unit_flags"
}

# every_unit_optimized_with OPTION: the last -O option of every compile unit is OPTION, as the
# compiler takes the last one it is given.
every_unit_optimized_with() {
  [ -n "$unit_flags" ] &&
    ! awk -v want="$1" '{ last = ""; for (i = 1; i <= NF; i++) if ($i ~ /^-O/) last = $i
                          sub(/",?$/, "", last); if (last != want) bad = 1 }
                        END { exit !bad }' <<<"$unit_flags"
}
