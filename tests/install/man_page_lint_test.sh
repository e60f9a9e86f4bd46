#!/usr/bin/env bash
# The manual page passes mandoc's lint without a single message.
set -u
page=$1
command -v mandoc >/dev/null || { echo "SKIP: mandoc is missing"; exit 77; }
messages=$(mandoc -T lint -W all "$page" 2>&1)
status=$?
[ -z "$messages" ] && [ $status -eq 0 ] && exit 0
echo "FAIL: mandoc -T lint $page (exit $status):"
echo "$messages"
exit 1
