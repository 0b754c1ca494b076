#!/usr/bin/env python3
"""Orca as the tests run it: the installed Orca under a process name of its own, which never looks for
other Orcas. The user's Orca finds other Orcas of its user by their process name, "orca": it
refuses to start beside one, and ends them on --replace. Named otherwise, this one is neither in its
way nor ended by it, and it starts beside the user's."""
import ctypes
import runpy
import signal
import sys

NAME = "pitaro-orca"
PR_SET_PDEATHSIG = 1

# It ends with the test that started it, however the test ends.
ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)

# Orca's own package, not the tests' module of the same name beside this file.
del sys.path[0]
sys.argv[0] = "/usr/bin/orca"
script = runpy.run_path("/usr/bin/orca", run_name="tests_orca")
globals_ = script["main"].__globals__
name_process = globals_["setProcessName"]
globals_["setProcessName"] = lambda name: name_process(NAME)
globals_["otherOrcas"] = lambda: []
sys.exit(globals_["main"]())
