#!/bin/sh
# The machine's load at the start or end of `make bench` (argument: start or end): figures
# taken while other work runs beside them are not to be trusted.
read one five fifteen rest < /proc/loadavg
cores=$(nproc)
echo "load average at the $1 of the benchmarks: $one $five $fifteen ($cores cores)"
if awk -v load="$one" -v cores="$cores" 'BEGIN { exit !(load > cores) }'; then
  echo "warning: the load ($one) is above the number of cores ($cores); the figures are unreliable"
fi
