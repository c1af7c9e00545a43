# Joint-macro editor: one debugger step (parse the text into the macro and evaluate
# every line against a joint with three connections), run on every line change.
kastro_bench(macroeditor kastro_joints)
