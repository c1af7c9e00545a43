# Script bindings of the model: one bound board property read, and five properties
# of each board of a 1,000-board element read by one script.
kastro_bench(scriptbindings kastro_scripting)
