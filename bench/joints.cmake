# Joints: tokenising joint macros as the editor's highlighting does on every change.
kastro_bench(joints kastro_joints)
