# Each release of a JavaScript context group in the program, with the stack that
# released it; a crash stops with its stack.
set pagination off
set confirm off
set breakpoint pending on
handle SIGPIPE nostop noprint pass
handle SIGTERM nostop noprint pass
break JSContextGroupRelease
commands
silent
echo == context group released\n
bt 24
continue
end
run
bt 40
