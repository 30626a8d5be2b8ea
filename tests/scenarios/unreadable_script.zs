# expect exit 2
# expect error line 5: unknown command "fly"
# A script the runner cannot read fails before anything runs, naming the line and the reason.
load
fly 3
