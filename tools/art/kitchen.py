"""placeholder while drawing"""
