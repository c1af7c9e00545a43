# The main window: a drag step of a cabinet in a 30-cabinet kitchen, opening it to its first frame, and one frame and one pick of its 3D view.
kastro_bench(mainwin kastro_shell_ui)
