#!/bin/sh
# The compiler launcher of every layer and test program: compiles the object as asked, then
# checks what the compiler read for it against what its layer may see
# (check_compiled_object.cmake). A compiler error ends it with the compiler's own status.
#   compile_checked.sh <cmake> <layer_rules_input.cmake> <layer folder | role:<role>> <compiler command...>
cmake=$1 rules=$2 kind=$3
shift 3
"$@" || exit
exec "$cmake" "-DRULES=$rules" "-DKIND=$kind" -P "$(dirname "$0")/check_compiled_object.cmake" -- "$@"
