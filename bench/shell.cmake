# Start-up to the shown main window, and listing an element library
# folder of 5,000 files.
kastro_bench(shell kastro_shell_ui)
