# The main window: a drag step of a cabinet in a 30-cabinet kitchen, and opening it to its first frame.
kastro_bench(mainwin kastro_shell_ui)
