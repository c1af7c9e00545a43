# Element editor: the hover pick (move handles only) against the press pick of a cabinet.
kastro_bench(editor kastro_editor_ui)
